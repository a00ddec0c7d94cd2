// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the picture reader, the one parser of files from outside the
// program (a learner may replace the pictures in pic/). Whatever the bytes, it returns a
// picture or a reason, never both, and never a picture larger than it may decode.
//   fuzz_pictures [corpus] -max_total_time=SECONDS
#include "platform/bmpreader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool holds, const char *property, const QString &error)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s (error: %s)\n", property, qUtf8Printable(error));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const QImage image = platform::decodeBmpPicture(bytes, &error);
    check(image.isNull() != error.isEmpty(), "a picture or a reason, never both", error);
    if (!image.isNull()) {
        check(image.width() > 0 && image.height() > 0, "a picture has pixels", error);
        check(qint64(image.width()) * image.height() <= 32LL * 1024 * 1024, "at most 32 Mi pixels", error);
        // Every pixel can be read: the decoder filled the whole picture it returns.
        volatile QRgb last = image.pixel(image.width() - 1, image.height() - 1);
        (void)last;
    }
    return 0;
}
