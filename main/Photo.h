#pragma once
// The photo's decoding and keeping live with the résumé's data, shared with the converter; the
// form uses them by their short names.
#include "core/Picture.h"

using core::checkedPhoto;
using core::decodePicture;
using core::kStoredPhotoSide;
using core::LoadedPicture;
using core::loadPicture;
using core::storedPhoto;
