#include "engine/GlobalFunctions.h"

#include <algorithm>
#include <chrono>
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

void LuaSleep(unsigned long milliseconds) {
    // The terminal's sleep takes a 32-bit count; longer waits would also overflow the
    // clock's arithmetic here.
    constexpr unsigned long LONGEST = 0xFFFFFFFFUL;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, LONGEST)));
}
