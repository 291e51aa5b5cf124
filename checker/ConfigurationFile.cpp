#include "checker/ConfigurationFile.h"

#include "platform/FileRead.h"
#include "platform/LineBreaks.h"
#include "platform/Text.h"

namespace {

const std::string Header = "# QORB configuration file";
const std::string OptionsPrefix = "$ OPTIONS=";
const std::string OutputPrefix = "$ OUTPUT=";
constexpr std::string::size_type OptionsLength = 14;

// The lines after `start` up to the end marker (not included) go to `section`; gives the
// index of the end marker, or the number of lines when there is none.
int TakeSection(const platform::TStringList& lines, int start, const std::string& endMarker,
                platform::TStringList& section) {
    int line = start + 1;
    for (; line < lines.Count() && lines[line] != endMarker; ++line)
        section.Add(lines[line]);
    return line;
}

} // namespace

platform::TStringList ConfigurationLines(const std::string& version,
                                         const platform::TStringList& directories,
                                         const platform::TStringList& patterns,
                                         const std::string& outputFile) {
    platform::CheckStorable(directories);
    platform::CheckStorable(outputFile);
    platform::TStringList lines;
    lines.Add(Header + " version " + version);
    lines.Add("$ DIRS");
    for (int i = 0; i < directories.Count(); ++i)
        lines.Add(directories[i]);
    lines.Add("$ ENDDIRS");
    lines.Add("$ FILES");
    for (int i = 0; i < patterns.Count(); ++i)
        lines.Add(patterns[i]);
    lines.Add("$ ENDFILES");
    lines.Add(OptionsPrefix + "C");
    lines.Add(OutputPrefix + outputFile);
    return lines;
}

bool TakeConfiguration(const platform::TStringList& lines, const TConfigurationTarget& target) {
    if (lines.Count() == 0 || lines[0].compare(0, Header.size(), Header) != 0)
        return false;
    for (int line = 1; line < lines.Count(); ++line) {
        const std::string& text = lines[line];
        if (text == "$ DIRS")
            line = TakeSection(lines, line, "$ ENDDIRS", target.Directories);
        else if (text == "$ FILES")
            line = TakeSection(lines, line, "$ ENDFILES", target.Patterns);
        else if (text.starts_with(OptionsPrefix))
            target.Options = text.substr(OptionsPrefix.size(), OptionsLength);
        else if (text.starts_with(OutputPrefix) && text.size() > OutputPrefix.size())
            target.OutputFile = text.substr(OutputPrefix.size());
    }
    return true;
}

bool LoadConfiguration(const std::string& inputFile, const std::string& installDir,
                       const TConfigurationTarget& target) {
    if (!platform::FileExists(inputFile))
        return false;
    platform::TStringList lines;
    lines.LoadFromFile(inputFile);
    if (!TakeConfiguration(lines, target))
        return false;
    if (target.Patterns.Count() == 0)
        target.Patterns.Add("*.*");
    if (target.Directories.Count() == 0)
        target.Directories.Add("/");
    if (target.OutputFile.empty())
        target.OutputFile = platform::JoinPath(installDir, "qorb.kdh");
    return true;
}
