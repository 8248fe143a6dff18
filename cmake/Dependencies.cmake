# Every third-party package the project builds against comes from the distribution
# (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.3)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)

find_package(Threads REQUIRED)
find_package(Boost REQUIRED COMPONENTS thread system date_time)
find_package(OpenSSL REQUIRED)
find_package(EXPAT REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base)

if(SP_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SP_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# wxWidgets' find module hands back flags and libraries, not a target: wrap them once.
if(NOT TARGET sp::wx)
  add_library(sp_wx INTERFACE)
  add_library(sp::wx ALIAS sp_wx)
  target_include_directories(sp_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(sp_wx INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(sp_wx INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(sp_wx INTERFACE ${wxWidgets_LIBRARIES})
endif()
