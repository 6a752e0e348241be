#include "app/Headless.h"

#include <fstream>
#include <memory>

#include "app/Session.h"

namespace app {

int runHeadless(const Options& o, std::ostream& out, std::ostream& err) {
    Session session(o);
    if (!session.loadScript(err)) return 2;

    std::unique_ptr<std::ofstream> traceFile;
    std::ostream* traceOut = nullptr;
    if (o.trace == "-") {
        traceOut = &out;
    } else if (!o.trace.empty()) {
        traceFile = std::make_unique<std::ofstream>(o.trace, std::ios::trunc);
        if (!*traceFile) {
            err << "grubdelve: cannot write the trace " << o.trace << "\n";
            return 2;
        }
        traceOut = traceFile.get();
    }

    session.prepare();
    // Without --frames or --seconds the run lasts until a second after the script's last event.
    const long frames = session.requestedFrames().value_or(Session::framesIn(session.scriptEnd() + 1.0, o.fps));
    session.build(o.width, o.height);
    if (traceOut) session.traceTo(*traceOut);
    if (auto problem = session.start(session.requestFromOptions())) {
        err << "grubdelve: " << *problem << "\n";
        return 2;
    }
    for (long f = 1; f <= frames && !session.quit(); ++f) session.runFrame(session.frameTime());
    return 0;
}

}  // namespace app
