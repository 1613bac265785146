// libks_disc.so: the "Burn CD/DVD" window and the ISO and disc engine on libisofs and libburn,
// loaded by the designer when the user first publishes to a disc or an ISO image.
#include "designer/DiscModule.h"
#include "modules/disc/BurnDialog.h"

namespace ks {
namespace {

class TDiscModule final : public IDiscModule {
 public:
  bool BurnCD(const std::string& folder, const std::string& label,
              const std::string& projectFile, const std::vector<std::string>& excluded,
              IPrompts& prompts, QWidget* parent, std::string& savedIso) override {
    return ks::BurnCD(folder, label, projectFile, excluded, prompts, parent, &savedIso);
  }
};

}  // namespace
}  // namespace ks

extern "C" __attribute__((visibility("default"))) void* KsModuleEntry() {
  static ks::TDiscModule module;
  return static_cast<ks::IDiscModule*>(&module);
}
