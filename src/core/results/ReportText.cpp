#include "results/ReportText.h"

#include <algorithm>
#include <cstring>

#include "io/FileIo.h"

namespace opt {

namespace {
// Reading stops once this many characters have been placed.
constexpr std::size_t CutThreshold = ReportShowLimit - 1;
// Room behind the shown length so that the line under way always fits.
constexpr std::size_t BufferSlack = 64;
}  // namespace

ReportText LoadReportText(const std::string& path) {
    InputFile file(path);
    // Each line end becomes CR LF, so a file of bare LF line ends can at most
    // double in length; the shown part never exceeds the limit.
    const auto shown = static_cast<std::size_t>(std::min<std::int64_t>(2 * file.Length() + 2, ReportShowLimit));

    std::string buffer(shown + BufferSlack, ' ');
    std::size_t placed = 0;
    bool lastLineEnded = true;
    std::string line;
    const auto place = [&](const char* bytes, std::size_t count) {
        const std::size_t room = buffer.size() - std::min(placed, buffer.size());
        const std::size_t n = std::min(count, room);
        std::memcpy(&buffer[placed], bytes, n);
        placed += n;
    };
    for (;;) {
        const std::int64_t before = file.Position();
        if (!file.ReadLine(line)) break;
        // A line end was consumed when more bytes went by than the line holds.
        lastLineEnded = file.Position() - before > static_cast<std::int64_t>(line.size());
        place(line.data(), line.size());
        place("\r\n", 2);
        if (placed >= CutThreshold) break;
    }

    ReportText report;
    report.Cut = placed >= CutThreshold;
    std::size_t length = std::min(placed, buffer.size());
    if (report.Cut) {
        length = std::min<std::size_t>(length, ReportShowLimit);
    } else if (!lastLineEnded && length >= 2) {
        // The file's last line had no line end: show none after it either.
        length -= 2;
    }
    buffer.resize(length);
    report.Text = std::move(buffer);
    return report;
}

}  // namespace opt
