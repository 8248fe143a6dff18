#include "engine/GlobalFunctions.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <wx/log.h>
#include <wx/sound.h>

#include "shell/HostLogger.h"
#include "shell/TextConversion.h"

void LuaLog(const char* text) {
    if (text)
        LogDebug(text);
}

void LuaSound(const char* file) {
    // Plays in the background; a file that cannot be played plays nothing, silently.
    wxLogNull quiet;
    wxSound::Play(FromBytes(file), wxSOUND_ASYNC);
}

void LuaSleep(long long milliseconds) {
    // The terminal's sleep takes a 32-bit count: a longer wait is refused rather than
    // cut down to some other length.
    constexpr long long LONGEST = 0xFFFFFFFFLL;
    if (milliseconds > LONGEST)
        throw std::out_of_range("sleep: more milliseconds than a 32-bit count holds");
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
