#include "shell/IoService.h"

boost::asio::io_context IoService;
boost::thread IoThread;

namespace {

int ioThreadHolders = 0;  // touched only on the GUI thread

void RunIoService() {
    // A job that throws must not end the thread (and with it every later e-mail):
    // drop the exception and keep serving.
    for (;;) {
        try {
            IoService.run();
            return;
        } catch (...) {
        }
    }
}

}  // namespace

void AcquireIoThread() {
    if (ioThreadHolders++ > 0)
        return;
    if (IoService.stopped())
        IoService.restart();
    IoThread = boost::thread(&RunIoService);
}

void ReleaseIoThread() {
    if (ioThreadHolders == 0 || --ioThreadHolders > 0)
        return;
    IoService.stop();
    if (IoThread.joinable() && IoThread.get_id() != boost::this_thread::get_id())
        IoThread.join();
}
