#pragma once

#include "framework/core/Ref.h"
#include "framework/io/FolderItem.h"

#include <string>
#include <vector>

namespace fw {

// Runs a script file of the bundle with arguments and gives back its result text.
class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;
    virtual std::string Run(const std::string& path, const std::vector<std::string>& arguments) = 0;
};

// Runs the file itself as a program (no shell between: the arguments reach it as they are), with standard
// input empty. Its output is thrown away and the result text is always empty: nothing uses it, and a script
// that prints without end must not fill the memory. A script that has not finished within the time limit is
// killed together with the processes it started: a hanging script must not hold up the program. A script
// that cannot be started, fails or is stopped gets one line on the standard error.
class ProcessScriptRunner final : public ScriptRunner {
public:
    explicit ProcessScriptRunner(int timeLimitMilliseconds = 3000)
        : m_timeLimitMilliseconds(timeLimitMilliseconds)
    {
    }

    std::string Run(const std::string& path, const std::vector<std::string>& arguments) override;

private:
    int m_timeLimitMilliseconds;
};

// Runs the script with the installed platform's runner (the desktop's is a ProcessScriptRunner). A Nil script, or one
// that fails, gives the empty text and no exception: the caller's next steps (the alarm) must happen anyway.
std::string ExecuteScript(const Ref<FolderItem>& script, const std::vector<std::string>& arguments = {});

} // namespace fw
