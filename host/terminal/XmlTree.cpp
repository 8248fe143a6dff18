#include "host/terminal/XmlTree.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

using Ptree = boost::property_tree::ptree;

// Expat takes its input in pieces whose length fits an int.
constexpr std::size_t LARGEST_PIECE = INT_MAX;

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

// Builds the tree from expat's callbacks. A callback that refuses the text, or meets a
// failure of its own, stops the parser with the reason; no exception ever crosses expat.
class TreeBuilder {
public:
    TreeBuilder(XML_Parser parser, std::size_t mostLevels, Ptree& root)
        : parser(parser), mostLevels(mostLevels), open{&root} {
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &TreeBuilder::Start, &TreeBuilder::End);
        XML_SetCharacterDataHandler(parser, &TreeBuilder::Text);
        XML_SetCommentHandler(parser, &TreeBuilder::Comment);
        XML_SetDoctypeDeclHandler(parser, &TreeBuilder::DoctypeStart, &TreeBuilder::DoctypeEnd);
        XML_SetEntityDeclHandler(parser, &TreeBuilder::EntityDeclared);
        XML_SetAttlistDeclHandler(parser, &TreeBuilder::AttributeDeclared);
        XML_SetSkippedEntityHandler(parser, &TreeBuilder::EntitySkipped);
    }

    // Why the callbacks stopped the reading; empty when they did not.
    const std::string& Refusal() const { return refusal; }

private:
    static TreeBuilder& Of(void* data) { return *static_cast<TreeBuilder*>(data); }

    void Refuse(std::string why) {
        if (!refusal.empty())
            return;
        refusal = std::move(why);
        XML_StopParser(parser, XML_FALSE);
    }

    // Runs a callback's work unless the reading is already refused; expat may still
    // hand on what it holds after a stop.
    template <typename Work>
    void Guarded(Work work) {
        if (!refusal.empty())
            return;
        try {
            work();
        } catch (const std::exception& failure) {
            Refuse(failure.what());
        }
    }

    static void Start(void* data, const XML_Char* name, const XML_Char** attributes) {
        TreeBuilder& builder = Of(data);
        builder.Guarded([&] {
            // The root of the tree stands in the list too: its size is the new level.
            if (builder.open.size() > builder.mostLevels) {
                builder.Refuse("its elements nest deeper than " +
                               std::to_string(builder.mostLevels) + " levels");
                return;
            }
            Ptree& element =
                builder.open.back()->push_back(std::make_pair(name, Ptree()))->second;
            // Names and values in turn, as the text gives them: no declaration adds any.
            if (attributes[0]) {
                Ptree& kept = element.push_back(std::make_pair("<xmlattr>", Ptree()))->second;
                for (const XML_Char** at = attributes; *at; at += 2)
                    kept.push_back(std::make_pair(at[0], Ptree(at[1])));
            }
            builder.open.push_back(&element);
        });
    }

    static void End(void* data, const XML_Char*) {
        TreeBuilder& builder = Of(data);
        builder.Guarded([&] { builder.open.pop_back(); });
    }

    static void Text(void* data, const XML_Char* text, int length) {
        TreeBuilder& builder = Of(data);
        builder.Guarded([&] {
            builder.open.back()->data().append(text, static_cast<std::size_t>(length));
        });
    }

    static void Comment(void* data, const XML_Char* text) {
        TreeBuilder& builder = Of(data);
        builder.Guarded([&] {
            // The document type's own comments are no part of the tree.
            if (!builder.inDocumentType)
                builder.open.back()->push_back(std::make_pair("<xmlcomment>", Ptree(text)));
        });
    }

    static void DoctypeStart(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                             int) {
        Of(data).inDocumentType = true;
    }

    static void DoctypeEnd(void* data) { Of(data).inDocumentType = false; }

    // No entity of the text's own is expanded: one that refers to others can multiply
    // the text many times over, and an external one names a file or an address to read.
    static void EntityDeclared(void* data, const XML_Char*, int, const XML_Char*, int,
                               const XML_Char*, const XML_Char*, const XML_Char*,
                               const XML_Char*) {
        Of(data).Refuse("it declares an entity");
    }

    // Attributes declared in the document type would add their defaults to elements
    // that do not give them, and expat goes through every declared attribute of an
    // element's kind at each of its elements: a text of many declarations and many
    // elements would take time growing with its size squared.
    static void AttributeDeclared(void* data, const XML_Char*, const XML_Char*,
                                  const XML_Char*, const XML_Char*, int) {
        Of(data).Refuse("it declares attributes");
    }

    // Only a text with an external document type, which is never read, gets here with a
    // reference to an entity that it does not declare.
    static void EntitySkipped(void* data, const XML_Char*, int) {
        Of(data).Refuse("it refers to an entity that it does not declare");
    }

    XML_Parser parser;
    const std::size_t mostLevels;
    // The elements open at this point, innermost last, under the tree's root.
    std::vector<Ptree*> open;
    bool inDocumentType = false;
    std::string refusal;
};

}  // namespace

bool ReadXmlTree(const std::string& text, std::size_t mostLevels, Ptree& tree,
                 std::string& problem) {
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser) {
        problem = "out of memory";
        return false;
    }
    // Parameter entities are the document type's way to read other files: never.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    Ptree read;
    TreeBuilder builder(parser.get(), mostLevels, read);
    std::size_t done = 0;
    bool last = false;
    while (!last) {
        const std::size_t piece = std::min(text.size() - done, LARGEST_PIECE);
        last = done + piece == text.size();
        if (XML_Parse(parser.get(), text.data() + done, static_cast<int>(piece),
                      last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            const std::string why = builder.Refusal().empty()
                                        ? XML_ErrorString(XML_GetErrorCode(parser.get()))
                                        : builder.Refusal();
            problem =
                "line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " + why;
            return false;
        }
        done += piece;
    }
    tree.swap(read);
    problem.clear();
    return true;
}
