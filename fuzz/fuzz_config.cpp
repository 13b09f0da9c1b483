// Configuration text of any bytes, read as "apply" reads it and applied to the start-up image of
// each variant through the editors' routines.
#include "ConfigJson.h"
#include "ImageEdit.h"

#include "CheckSum.h"
#include "StartUp.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    EditRequest request;
    QString why;
    const bool read = ReadConfigJson(text, request.fields, why);
    if (!read && why.isEmpty()) __builtin_trap(); // a refusal always says why
    if (!read) return 0;
    request.wholeConfiguration = true;
    for (const VariantKind variant : {VariantKind::Normal, VariantKind::RDX, VariantKind::Westmark}) {
        MemorySettingsStore store;
        ProgramState state;
        state.Variant = variant;
        SaveVariantSetting(store, state);
        MemoryImage image;
        StartUpImage(image, state, store);
        request.variant = variant;
        request.dualTone = size % 2 == 1;
        const EditResult r = EditImage(image.bytes(), request);
        if (!r.ok) {
            if (r.field.isEmpty() || r.message.isEmpty()) __builtin_trap();
            continue;
        }
        // Whatever was taken, the checksum fits the image, as after the editors' OK.
        MemoryImage edited;
        edited.setBytes(r.bytes);
        if (CalcCheckSum(edited) != edited.byte(mm::CheckSum)) __builtin_trap();
    }
    return 0;
}
