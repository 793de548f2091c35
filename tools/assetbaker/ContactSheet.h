#pragma once
// Writes review pages that show every picture on a grey checkerboard with its name, plus the
// font's character set.
#include <filesystem>

#include "PictureSet.h"

namespace tavix::baker {

class ContactSheet {
  public:
    // Writes contact_sheet.png, contact_sheet_2.png, ... into dir; returns the page count.
    static int Write(const PictureSet& pictures, const std::filesystem::path& dir);
};

}  // namespace tavix::baker
