#include "window/lists/OneLineText.h"

const wxString LINE_BREAK_MARK = wxString::FromUTF8(" \xE2\x8F\x8E ");  // " U+23CE "

namespace {

bool IsLineBreak(wxUniChar c) { return c == '\n' || c == '\r'; }
bool IsBlank(wxUniChar c) { return c == ' ' || c == '\t'; }

}  // namespace

wxString OneLine(const wxString& text) {
    if (text.find_first_of("\r\n") == wxString::npos)
        return text;
    wxString line;
    bool broken = false;  // a line break since the last text kept
    wxString blanks;      // blanks since the last text kept, dropped if a break is among them
    for (wxUniChar c : text) {
        if (IsLineBreak(c)) {
            broken = true;
        } else if (IsBlank(c)) {
            blanks += c;
        } else {
            if (broken && !line.empty())
                line += LINE_BREAK_MARK;
            else if (!broken)
                line += blanks;
            blanks.clear();
            broken = false;
            line += c;
        }
    }
    if (!broken)
        line += blanks;  // a text's own trailing blanks
    return line;
}

OneLineTextRenderer::OneLineTextRenderer()
    : wxDataViewTextRenderer("string", wxDATAVIEW_CELL_INERT) {}

bool OneLineTextRenderer::SetValue(const wxVariant& value) {
    if (value.IsNull() || value.GetType() != "string")
        return wxDataViewTextRenderer::SetValue(value);
    return wxDataViewTextRenderer::SetValue(wxVariant(OneLine(value.GetString())));
}
