// Requests of the Office add-ins as the job processor reads them: arbitrary bytes as the text of
// "WzWordIn.txt", read for both programs, fresh and stale. Whatever the request says, no value
// runs past its line, the announced data length is never negative and an id is never longer
// than a braced one; the answer text of what was read stays one key per line.
#include "FuzzSetup.h"
#include "OfficeAnswerText.h"
#include "OfficeJobRequest.h"

#include <QCoreApplication>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void check(const OfficeJobRequest &request)
{
    if (request.dataLength < 0 || request.id.size() > 38 || !std::isfinite(request.timestamp)
        || !std::isfinite(request.widthRelative) || !std::isfinite(request.fontSize))
        __builtin_trap();
    for (const QString *value :
        {&request.job, &request.filePath, &request.data, &request.newParameters, &request.font}) {
        if (value->contains(QLatin1Char('\n')))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const char *code : {"wzm", "wzl"}) {
        const OfficeJobRequest request = readOfficeJobRequest(
            text, QString::fromLatin1(code), officeRequestTimestamp(text), "d.docs.live.net");
        check(request);
        check(readOfficeJobRequest(text, QString::fromLatin1(code), 46000.0, QString()));

        OfficeAnswerInfo info;
        info.productCode = QString::fromLatin1(code);
        info.graphicId = request.id;
        info.inlineGraphic = request.inlineGraphic;
        info.left = request.left;
        info.top = request.top;
        info.wrap = request.wrap;
        info.widthRelative = request.widthRelative;
        info.heightRelative = request.heightRelative;
        info.timestamp = request.timestamp;
        const QString answer = officeInformationText(info);
        const qsizetype lines = answer.count(QLatin1Char('\n'));
        if (request.id.count(QLatin1Char('\n')) + (request.inlineGraphic ? 10 : 15) != lines)
            __builtin_trap();
    }
    return 0;
}
