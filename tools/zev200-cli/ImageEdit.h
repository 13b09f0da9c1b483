#pragma once
// Field edits of a data file's image through the editors' own routines, in the order the windows
// apply them: the common data editor (model, band, flags, name, lists), then the channel editor
// of the model (frequencies and tones). Nothing is kept unless every value is taken.
#include "ConfigJson.h"
#include "MemoryImage.h"

#include <QString>
#include <QStringList>

#include "ProgramState.h"

#include <string>
#include <vector>

struct EditRequest {
    VariantKind variant = VariantKind::Normal;
    bool dualTone = false; // Dual Tone Decode enabled, as the specials window sets it
    // A whole configuration (apply, new --from) rather than values one by one (set): the keys
    // "show" prints that are never written (firmware, checksum) are passed over instead of
    // refused, and the single-channel model takes the records of channels 2 to 14 it carries.
    bool wholeConfiguration = false;
    std::vector<FieldValue> fields;
};

struct EditResult {
    bool ok = false;
    MemoryImage::Bytes bytes{};
    QString field;        // the field refused
    QString message;      // why, in the window's own words where it has them
    QStringList warnings; // the editors' OK-or-Cancel questions, answered OK
};

// The fields "show --json" prints and "set" and "apply" know, for the help texts.
QString EditableFieldsHelp();

EditResult EditImage(const MemoryImage::Bytes& bytes, const EditRequest& request);
