/*
 * Dispatches the command line. The words level and save hand over to their tools before the
 * options are parsed, and the rest goes through parseOptions. A parse error ends with status 2,
 * help and version print and return 0, and otherwise the headless flag picks runHeadless or
 * runWindow, whose result becomes the exit status.
 */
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
    // The tools: "level ..." and "save [show] ...". A data folder given before the tool's word
    // (grubdelve --data-dir D save show) counts as given after it.
    size_t tool = 0;
    std::vector<std::string> dataDir;
    // The last folder given wins. A trailing --data-dir without a value ends the loop, so
    // parseOptions meets it and reports the missing folder.
    while (tool + 1 < args.size() && args[tool] == "--data-dir") {
        dataDir = {args[tool], args[tool + 1]};
        tool += 2;
    }
    if (tool < args.size() && args[tool] == "level") {
        return levelToolMain(std::vector<std::string>(args.begin() + static_cast<std::ptrdiff_t>(tool) + 1, args.end()), out, err);
    }
    if (tool < args.size() && args[tool] == "save") {
        size_t from = tool + 1;
        if (from < args.size() && args[from] == "show") ++from;  // "save" alone shows, too
        std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(from), args.end());
        rest.insert(rest.end(), dataDir.begin(), dataDir.end());
        return saveShowMain(rest, out, err);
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
