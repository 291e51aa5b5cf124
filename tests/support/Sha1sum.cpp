/*
 * Runs the sha1sum tool as a child process and takes the digest from its output through a pipe.
 * HashLinesOf builds on it to give one expected line for each path.
 */
#include "Sha1sum.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::string Sha1sumOf(const std::string& path) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string tool = "sha1sum";
    // Ends the options, so a path that begins with a dash is still taken as a file name.
    std::string endOfOptions = "--";
    std::string file = path;
    char* argv[] = {tool.data(), endOfOptions.data(), file.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "sha1sum", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading; while it is open, the loop below would
    // never see the end of the output.
    close(pipeFds[1]);
    std::string output;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    if (spawned != 0)
        return "";
    int status = 0;
    // Collects the finished child so that it does not stay behind as a zombie.
    waitpid(child, &status, 0);
    // For a name holding a backslash, a line break or a carriage return, sha1sum escapes the
    // name and puts a backslash before the whole line.
    const std::size_t start = output.starts_with('\\') ? 1 : 0;
    // A SHA-1 digest is 40 hex digits. When the tool prints nothing, this gives an empty string.
    std::string digest = output.substr(start, 40);
    for (char& c : digest)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return digest;
}

std::vector<std::string> HashLinesOf(const std::vector<std::string>& paths) {
    std::vector<std::string> lines;
    for (const std::string& path : paths)
        lines.push_back(Sha1sumOf(path) + "\t" + path);
    return lines;
}
