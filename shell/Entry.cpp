// The plug-in's only export. Compiled into the shared library itself (not the shell
// library), since it is where the shell meets the window that it creates.
#include "shell/Application.h"
#include "shell/HostLogger.h"
#include "window/panel/Strategies.h"

extern "C" __attribute__((visibility("default"))) Widget* loadWidget(
    HostApi* host, std::shared_ptr<spdlog::logger> logger) {
    HostLogger = std::move(logger);
    return new Application(host, &Strategies::Create);
}
