#pragma once
// What the disc module (libks_disc.so: the "Burn CD/DVD" window on libisofs and libburn) offers
// the designer. The program does not link those libraries: the module is loaded when the user
// first publishes to a disc or an ISO image.
#include <QWidget>
#include <string>
#include <vector>

namespace ks {

class IPrompts;

class IDiscModule {
 public:
  // Shows the burn window over `parent` for the project folder's image, without `projectFile`
  // and the `excluded` paths; false when the image's layout could not be made (told). `savedIso`
  // receives the ISO file last saved whole (empty when none).
  virtual bool BurnCD(const std::string& folder, const std::string& label,
                      const std::string& projectFile, const std::vector<std::string>& excluded,
                      IPrompts& prompts, QWidget* parent, std::string& savedIso) = 0;

 protected:
  ~IDiscModule() = default;
};

}  // namespace ks
