#pragma once

#include "core/Resume.h"

class TForm1;

// The résumé the entry window holds, item by item as its fields show it: texts as typed, the
// picked list items, the dates and phones as the fields keep them, the ticked closing sentence
// and the photo's bytes (a picture from a file keeps the file's; a webcam frame is encoded as PNG).
core::Resume resumeFromForm(const TForm1& form);
