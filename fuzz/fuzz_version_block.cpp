// The version-block reader and patcher, and the ELF section finder, over arbitrary bytes. The
// bytes are taken both as a block and as a file holding one in a ".ksversion" section.
#include <cstdlib>
#include <vector>

#include "core/platform/ElfSections.h"
#include "core/platform/VersionBlock.h"

namespace {

const std::u16string_view kKeys[] = {u"CompanyName", u"FileDescription", u"FileVersion",
                                     u"LegalCopyright", u"OriginalFilename", u"ProductName"};

void CheckBlock(std::span<const std::uint8_t> bytes) {
  ks::ReadFixedVersions(bytes);
  std::vector<std::uint8_t> block(bytes.begin(), bytes.end());
  for (std::u16string_view key : kKeys) {
    const auto slot = ks::FindVersionString(block, key);
    if (!slot) continue;
    if (slot->Offset + 2 * slot->Length > block.size()) std::abort();
    // A patch fills the slot exactly: the block keeps its size and the slot its length.
    const std::u16string text = ks::FitToSlot(u"patched", slot->Length);
    if (!ks::PatchVersionString(block, key, text)) std::abort();
    const auto again = ks::ReadVersionString(block, key);
    if (block.size() != bytes.size() || !again || *again != text) std::abort();
  }
  if (ks::FindFixedFileInfo(block)) {
    if (!ks::PatchFixedVersions(block, {1, 2, 3, 4})) std::abort();
    const auto fixed = ks::ReadFixedVersions(block);
    if (!fixed || !(fixed->File == ks::TVersionNumbers{1, 2, 3, 4})) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  CheckBlock(bytes);
  ks::TStreamReader reader(bytes);
  const auto section = ks::FindElfSection(reader, ks::kVersionSectionName);
  if (section) {
    if (section->Offset > size || section->Size > size - section->Offset) std::abort();
    CheckBlock(bytes.subspan(section->Offset, section->Size));
  }
  return 0;
}
