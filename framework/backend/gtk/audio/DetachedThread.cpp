/*
 * Starts a detached std::thread, turning the std::system_error a failed start throws into false
 * plus its message.
 */
#include "framework/backend/gtk/audio/DetachedThread.h"

#include <system_error>
#include <thread>
#include <utility>

namespace fw {

bool StartDetached(std::function<void()> run, std::string& why)
{
    try {
        std::thread(std::move(run)).detach();
        return true;
    } catch (const std::system_error& error) {
        why = error.code().message();
        return false;
    }
}

} // namespace fw
