// The commands that work on the script files: New writes an enciphered script from the
// template and opens it in the editor, Edit opens a script, Duplicate copies one under a
// new name, Delete removes one, Refresh rescans the user's strategy folder.
//
// A command may arrive other than from its menu item or tool, so each handler checks
// again what the menu checks. New and duplicated scripts are created exclusively: a file
// of the chosen name, listed or not, is never replaced. Whatever cannot be done is
// reported in the Events list, with nothing written, listed or started.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "engine/ScriptCipher.h"
#include "engine/ScriptFiles.h"
#include "engine/Strategy.h"
#include "engine/StrategyEvent.h"
#include "engine/StrategyFolders.h"
#include "platform/wxDataViewCtrlEx.h"
#include "shell/HostApi.h"
#include "shell/TextConversion.h"
#include "window/commands/EditorLaunch.h"
#include "window/dialogs/TextEntryDialog.h"
#include "window/lists/KeptSelection.h"
#include "window/lists/StrategyModel.h"
#include "window/panel/Strategies.h"
#include "window/panel/StrategyScripts.h"

namespace {

// The names that a new script may not take: those of every listed script, both folders.
wxArrayString ListedNames(const std::vector<Strategy*>& rows) {
    wxArrayString names;
    for (const Strategy* strategy : rows)
        names.Add(wxFileName(strategy->scriptPath).GetName());
    return names;
}

}  // namespace

void Strategies::BindScriptCommands() {
    Bind(wxEVT_MENU, &Strategies::OnNewStrategy, this, ID_NEW_STRATEGY);
    Bind(wxEVT_MENU, &Strategies::OnRefresh, this, ID_REFRESH);
    Bind(wxEVT_MENU, &Strategies::OnEdit, this, ID_EDIT);
    Bind(wxEVT_MENU, &Strategies::OnDelete, this, ID_DELETE);
    Bind(wxEVT_MENU, &Strategies::OnDuplicate, this, ID_DUPLICATE);
}

TextEntryDialog* Strategies::GetNameDialog() const {
    return static_cast<TextEntryDialog*>(nameDialog.get());
}

bool Strategies::MayChangeScripts() {
    HostApi* host = Host();
    SessionInfo* session = host ? host->GetSessionInfo() : nullptr;
    return session && (session->rights & RIGHT_EDIT_STRATEGY) != 0;
}

void Strategies::ReportScriptProblem(Strategy* strategy, const std::string& message) {
    AddEvent(strategy, new StrategyEvent(strategy, EVENT_ERROR, message.c_str()));
}

std::string Strategies::ScriptKey() {
    HostApi* host = Host();
    return host ? host->GetScriptKey() : std::string();
}

void Strategies::OpenInEditor(Strategy* strategy) {
    HostApi* host = Host();
    const wxString userData = host ? FromBytes(host->GetUserDataDir()) : wxString();
    if (!StartEditor(
            EditorArguments(ExecutableFolder(), userData, ScriptKey(), strategy->scriptPath)))
        ReportScriptProblem(strategy, "the script editor could not be started");
}

void Strategies::AskScriptName(const wxString& title,
                               std::function<void(const wxString& name)> onName) {
    std::shared_ptr<const bool> panelAlive = alive;
    nameDialog = AskStrategyName(application, HoldingWindow(), title,
                                 ListedNames(strategyModel->rows),
                                 [panelAlive, onName = std::move(onName)](const wxString& name) {
                                     // The dialog may outlive the panel.
                                     if (*panelAlive)
                                         onName(name);
                                 });
}

void Strategies::OnNewStrategy(wxCommandEvent&) {
    if (!released)
        AskScriptName("New Strategy", [this](const wxString& name) { CreateStrategy(name); });
}

bool Strategies::NewScriptTarget(const wxString& name, wxString& target, std::string& error) {
    const wxString folder = UserStrategyFolder(Host());
    if (folder.empty()) {
        error = "the host names no user-data folder";
        return false;
    }
    target = folder + "/" + name + ".elua";
    // Whatever the name holds, the script goes directly into the user's strategy folder
    // under the name as typed.
    if (name.find(wxUniChar(0)) != wxString::npos ||
        wxFileName(target).GetFullName() != name + ".elua") {
        error = "the name is not a plain file name";
        return false;
    }
    return true;
}

void Strategies::CreateStrategy(const wxString& name) {
    wxString target;
    std::string error;
    if (!NewScriptTarget(name, target, error) ||
        !script_cipher::WriteEncipheredFile(PathBytes(StrategyTemplatePath()), PathBytes(target),
                                            ScriptKey(), error)) {
        ReportScriptProblem(nullptr, "cannot create strategy " + ToBytes(name) + ": " + error);
        return;
    }
    ListNewScript(target, name);
}

void Strategies::ListNewScript(const wxString& path, const wxString& name) {
    Strategy* strategy = AddStrategy(path, name, false);
    strategyModel->RowAppended();
    SortStrategyRows();
    OpenInEditor(strategy);
}

void Strategies::OnEdit(wxCommandEvent&) {
    Strategy* strategy = SelectedStrategy();
    if (!strategy || strategy->status == STATUS_RUNNING || !MayChangeScripts())
        return;
    OpenInEditor(strategy);
}

void Strategies::OnDuplicate(wxCommandEvent&) {
    Strategy* source = SelectedStrategy();
    if (!source || source->status == STATUS_RUNNING || !MayChangeScripts())
        return;
    // The panel keeps every strategy it made until it goes, listed or not.
    AskScriptName("Duplicate Strategy",
                  [this, source](const wxString& name) { DuplicateStrategy(source, name); });
}

void Strategies::DuplicateStrategy(Strategy* source, const wxString& name) {
    wxString target;
    std::string error;
    bool written = NewScriptTarget(name, target, error);
    if (written) {
        const std::string sourcePath = PathBytes(source->scriptPath);
        if (wxFileName(source->scriptPath).GetExt() == "elua") {
            // Already enciphered: copied as it is.
            std::string content;
            written = script_files::ReadRegularFile(sourcePath, content, error) &&
                      script_files::CreateNewFile(PathBytes(target), content, error);
        } else {
            written = script_cipher::WriteEncipheredFile(sourcePath, PathBytes(target),
                                                         ScriptKey(), error);
        }
    }
    if (!written) {
        ReportScriptProblem(source, "cannot duplicate as " + ToBytes(name) + ": " + error);
        return;
    }
    ListNewScript(target, name);
}

void Strategies::OnDelete(wxCommandEvent&) {
    Strategy* strategy = SelectedStrategy();
    if (!strategy || strategy->status == STATUS_RUNNING || strategy->readOnly ||
        !MayChangeScripts())
        return;
    wxMessageDialog question(this,
                             wxGetTranslation("Are you sure to delete the selected strategy? "
                                              "It is not recoverable."),
                             wxGetTranslation("Delete Strategy"),
                             wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
    question.SetOKCancelLabels(wxID_YES, wxID_CANCEL);
    const int answer = question.ShowModal();
    if (answer != wxID_OK && answer != wxID_YES)
        return;
    // The question ran an event loop: the strategy may have gone or started meanwhile.
    if (released)
        return;
    auto& rows = strategyModel->rows;
    const auto row = std::find(rows.begin(), rows.end(), strategy);
    if (row == rows.end() || strategy->status == STATUS_RUNNING)
        return;

    // By the file system's bytes of the name, which need not be valid text.
    const std::string path = PathBytes(strategy->scriptPath);
    std::remove(path.c_str());
    // A script that is still there stays listed: the row would come back with the
    // next refresh, and the user would believe it gone.
    struct stat left;
    if (lstat(path.c_str(), &left) == 0) {
        ReportScriptProblem(strategy, "the script file could not be deleted");
        return;
    }
    // The deleted strategy leaves nothing selected: the list would otherwise move the
    // selection to a neighbour, which the next command would then act on.
    KeptSelection<Strategy> selection(strategyList, strategyModel, rows);
    const unsigned int index = static_cast<unsigned int>(row - rows.begin());
    rows.erase(row);
    strategyModel->RowDeleted(index);
    selection.Restore(rows);
}

void Strategies::OnRefresh(wxCommandEvent&) {
    if (released)
        return;
    const wxString folder = UserStrategyFolder(Host());
    if (folder.empty() || !wxFileName::DirExists(folder))
        return;
    auto& rows = strategyModel->rows;
    KeptSelection<Strategy> selection(strategyList, strategyModel, rows);
    bool changed = false;
    for (const wxString& fileName : StrategyScriptsIn(folder)) {
        const wxString path = folder + "/" + fileName;
        const bool listed = std::any_of(rows.begin(), rows.end(), [&path](Strategy* strategy) {
            return strategy->scriptPath == path;
        });
        if (!listed) {
            AddStrategy(path, wxFileName(fileName).GetName(), false);
            changed = true;
        }
    }
    // Strategies whose script has gone leave the list, unless they run; they stay with
    // the panel, since their records may still refer to them.
    const auto gone = std::remove_if(rows.begin(), rows.end(), [](Strategy* strategy) {
        return strategy->status != STATUS_RUNNING && !wxFileName::Exists(strategy->scriptPath);
    });
    if (gone != rows.end()) {
        rows.erase(gone, rows.end());
        changed = true;
    }
    if (changed) {
        strategyModel->Reset(static_cast<unsigned int>(rows.size()));
        selection.Restore(rows);
        strategyList->Refresh();
        SortStrategyRows();
    }
}
