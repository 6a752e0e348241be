#include "app/Cli.h"

#include "app/Headless.h"
#include "app/LevelTools.h"
#include "app/Options.h"
#include "app/SaveShow.h"
#include "app/WindowGame.h"

#ifndef GRUBDELVE_VERSION
#define GRUBDELVE_VERSION "0"
#endif

namespace app {

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "level") {
        return levelToolMain(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
    }
    if (args.size() >= 2 && args[0] == "save" && args[1] == "show") {
        return saveShowMain({args.begin() + 2, args.end()}, out, err);
    }
    OptionsParse parsed = parseOptions(args);
    if (parsed.error) {
        err << "grubdelve: " << *parsed.error << "\n";
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        out << usageText();
        return 0;
    }
    if (o.version) {
        out << "grubdelve " << GRUBDELVE_VERSION << "\n";
        return 0;
    }
    if (o.headless) return runHeadless(o, out, err);
    return runWindow(o, out, err);
}

}  // namespace app
