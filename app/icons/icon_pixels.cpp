// Build step, not part of the program: turns the window icon's PNG files
// into a header of 32-bit ARGB pixels, so that the program hands its icon to
// the window system without reading an image file. In Qt, reading any image
// loads every image-format plugin, and the PNG decoder, only for this.
//
// Usage: icon_pixels OUTPUT.h ICON.png...
#include <QImage>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.h ICON.png...\n", argv[0]);
        return 2;
    }
    // Written beside the header and renamed when whole: a half-written
    // header would look up to date to the next build.
    const std::string part = std::string(argv[1]) + ".part";
    std::FILE* out = std::fopen(part.c_str(), "w");
    if (out == nullptr) {
        std::perror(part.c_str());
        return 1;
    }
    std::fprintf(
        out, "// Made by icon_pixels from the icon's PNG files; do not edit.\n#pragma once\n\n#include <cstdint>\n\n");
    QString sizes;
    for (int i = 2; i < argc; ++i) {
        const QImage image = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "%s: not a square image\n", argv[i]);
            std::fclose(out);
            std::remove(part.c_str());
            return 1;
        }
        const int size = image.width();
        std::fprintf(out, "inline constexpr uint32_t WindowIcon%d[] = {", size);
        for (int y = 0; y < size; ++y) {
            const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
            for (int x = 0; x < size; ++x) {
                std::fprintf(out, "%s0x%08x,", (y * size + x) % 8 == 0 ? "\n    " : " ", line[x]);
            }
        }
        std::fprintf(out, "\n};\n\n");
        sizes += QStringLiteral("{%1, WindowIcon%1}, ").arg(size);
    }
    std::fprintf(out, "struct WindowIconImage {\n    int size;\n    const uint32_t* argb;\n};\n\n");
    std::fprintf(out, "inline constexpr WindowIconImage WindowIconImages[] = {%s};\n", qPrintable(sizes.chopped(2)));
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written || std::rename(part.c_str(), argv[1]) != 0) {
        std::perror(argv[1]);
        std::remove(part.c_str());
        return 1;
    }
    return 0;
}
