#include "app/sim/SimCommand.h"

#include "app/sim/LevelValidator.h"
#include "platform/Resources.h"

#include <ostream>

namespace qf {

namespace {

const char* kUsage =
    "usage: quillfen-sim validate [--assets DIR]\n"
    "       quillfen-sim play [--assets DIR] [--levels 1|1-30|all] [--runs N] [--seed S]\n"
    "                         [--bot random|hint|greedy] [--jobs J] [--out FILE]\n"
    "                         [--summary FILE] [--chart FILE.svg] [--replay FILE [--line N]]\n";

int Validate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path assets = Resources::DefaultRoot();
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--assets" && i + 1 < args.size()) {
            assets = args[++i];
        } else {
            err << "quillfen-sim validate: unknown option " << args[i] << "\n" << kUsage;
            return 2;
        }
    }
    std::vector<ValidationFault> faults = ValidateAssets(assets);
    for (const ValidationFault& fault : faults) {
        out << FormatFault(fault, assets) << "\n";
    }
    return faults.empty() ? 0 : 1;
}

} // namespace

int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    if (args[0] == "validate") {
        return Validate(args, out, err);
    }
    err << "quillfen-sim: unknown command " << args[0] << "\n" << kUsage;
    return 2;
}

} // namespace qf
