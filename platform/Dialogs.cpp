#include "platform/Dialogs.h"

#include "platform/Application.h"

namespace platform {

namespace {

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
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
    return Application.DisplayTitle();
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
    return CurrentInteraction().ShowMessage({type, MessageCaption(type), text, buttons});
}

bool TOpenDialog::Execute() {
    FileChooserRequest request{Save, Title, Filter, DefaultExt, FileName, InitialDir};
    const std::optional<std::string> chosen = CurrentInteraction().ChooseFile(request);
    if (!chosen)
        return false;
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
    std::string result;
    std::string::size_type start = 0;
    while (start < filter.size()) {
        const auto bar = filter.find('|', start);
        const std::string description =
            Trimmed(filter.substr(start, bar == std::string::npos ? bar : bar - start));
        std::string pattern;
        start = filter.size();
        if (bar != std::string::npos) {
            const auto next = filter.find('|', bar + 1);
            pattern =
                Trimmed(filter.substr(bar + 1, next == std::string::npos ? next : next - bar - 1));
            if (next != std::string::npos)
                start = next + 1;
        }
        if (!result.empty())
            result += ";;";
        if (pattern.empty() || EndsWith(description, "(" + pattern + ")")) {
            result += description;
            continue;
        }
        std::string patterns = pattern;
        for (auto semicolon = patterns.find(';'); semicolon != std::string::npos;
             semicolon = patterns.find(';', semicolon))
            patterns[semicolon] = ' ';
        if (patterns == "*.*")
            patterns = "*";
        result += description + " (" + patterns + ")";
    }
    return result;
}

std::string DefaultSuffix(const std::string& defaultExt) {
    std::string suffix = defaultExt;
    if (suffix.rfind("*.", 0) == 0)
        suffix.erase(0, 2);
    if (suffix.find_first_of("*?") != std::string::npos)
        return "";
    return suffix;
}

std::string WithDefaultExt(const std::string& fileName, const std::string& defaultExt) {
    const std::string suffix = DefaultSuffix(defaultExt);
    const auto slash = fileName.rfind('/');
    const std::string last = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (suffix.empty() || last.empty() || last.find('.') != std::string::npos)
        return fileName;
    return fileName + "." + suffix;
}

} // namespace platform
