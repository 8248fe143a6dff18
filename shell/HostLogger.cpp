/*
 * The shared logger; null until loadWidget or SetLogger sets it.
 */
#include "shell/HostLogger.h"

std::shared_ptr<spdlog::logger> HostLogger;
