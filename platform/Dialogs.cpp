/*
 * Builds requests for message boxes and choosers, and hands them to the current interaction
 * object, which does the showing. An empty optional from a chooser means cancelled, and the
 * caller's name or path is then left as it was. The functions at the end turn filters and default
 * extensions into the toolkit's form; they work on text alone and touch no files.
 */
#include "platform/Dialogs.h"

#include "platform/Application.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    // An empty or all-blank text has no first character to cut from.
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The texts between the bars of a filter, without their surrounding blanks.
std::vector<std::string> Pieces(const std::string& filter) {
    std::vector<std::string> pieces;
    for (std::string::size_type start = 0;;) {
        const auto bar = filter.find('|', start);
        // At the last piece bar is npos, and substr limits the oversized length to the end of the
        // text. "A|*.a" gives "A" and "*.a"; an empty filter still gives one empty piece.
        pieces.push_back(Trimmed(filter.substr(start, bar - start)));
        if (bar == std::string::npos)
            return pieces;
        start = bar + 1;
    }
}

// "*.a;*.b" as the toolkit writes it, "*.a *.b"; "*.*", every name, is "*".
std::string ToolkitPatterns(std::string patterns) {
    if (patterns == "*.*")
        return std::string(1, '*');
    std::replace(patterns.begin(), patterns.end(), ';', ' ');
    return patterns;
}

} // namespace

std::string MessageCaption(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return "Avertissement";
    case mtError:
        return "Erreur";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirmation";
    case mtCustom:
        break;
    }
    // Reached by mtCustom and by a value outside the cases above.
    return Application.DisplayTitle();
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return CurrentInteraction().ShowMessage({type, MessageCaption(type), text, buttons});
}

bool TOpenDialog::Execute() {
    TFileChooserRequest request{Save, Title, Filter, DefaultExt, FileName, InitialDir};
    const std::optional<std::string> chosen = CurrentInteraction().ChooseFile(request);
    if (!chosen)
        return false;
    // The chosen name gets its extension here, so callers read the finished name from FileName.
    FileName = WithDefaultExt(*chosen, DefaultExt);
    return true;
}

bool BrowseForFolder(const std::string& title, std::string& path) {
    const std::optional<std::string> chosen = CurrentInteraction().ChooseFolder(title);
    if (!chosen)
        return false;
    path = *chosen;
    return true;
}

std::string ToolkitFilter(const std::string& filter) {
    if (filter.empty())
        return "";
    const std::vector<std::string> pieces = Pieces(filter);
    std::string result;
    // Pieces go in pairs, description then pattern. An odd count leaves the last description with
    // an empty pattern, and it is then added alone.
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        const std::string& description = pieces[i];
        const std::string pattern = i + 1 < pieces.size() ? pieces[i + 1] : std::string();
        if (!result.empty())
            result += ";;";
        // The comparison uses the pattern as written, before ToolkitPatterns changes it. "Text
        // (*.txt)|*.txt" stays "Text (*.txt)", while "Images|*.a;*.b" becomes "Images (*.a *.b)".
        if (pattern.empty() || EndsWith(description, "(" + pattern + ")"))
            result += description;
        else
            result += description + " (" + ToolkitPatterns(pattern) + ")";
    }
    return result;
}

std::string DefaultSuffix(const std::string& defaultExt) {
    std::string suffix = defaultExt;
    if (suffix.rfind("*.", 0) == 0)
        suffix.erase(0, 2);
    // A wildcard left after the prefix is gone cannot be part of a file name: "*.*" is "*" by now
    // and gives no suffix.
    if (suffix.find_first_of("*?") != std::string::npos)
        return "";
    return suffix;
}

std::string WithDefaultExt(const std::string& fileName, const std::string& defaultExt) {
    const std::string suffix = DefaultSuffix(defaultExt);
    const auto slash = fileName.rfind('/');
    // Only the last component is searched for a dot, so a dot in a folder name does not count:
    // "/a.b/report" with "kdh" becomes "/a.b/report.kdh".
    const std::string last = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // A dot at either end counts as an extension too, so ".profile" and "name." stay unchanged.
    if (suffix.empty() || last.empty() || last.find('.') != std::string::npos)
        return fileName;
    return fileName + "." + suffix;
}

} // namespace platform
