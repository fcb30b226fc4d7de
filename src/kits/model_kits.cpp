/*
 * Finds model kits in one fixed list, either by the identity of a profile or, ignoring case, by
 * lmdtool name or file extension.
 */
#include "kits/model_kits.h"

#include "analog/analog_kit.h"
#include "models/model_profile.h"
#include "p25/p25_kit.h"

namespace ModelKits {

const QVector<const ModelKit*>& all() {
    // The list is built on first use; lookups return the first match, analog before P25.
    static const QVector<const ModelKit*> kits = {&analogKit(), &p25Kit()};
    return kits;
}

const ModelKit& of(const ModelProfile& profile) {
    for (const ModelKit* kit : all()) {
        // Profiles are matched by address, so only the kit's own profile object is found.
        if (&kit->profile == &profile)
            return *kit;
    }
    Q_UNREACHABLE(); // every profile comes from a kit
}

const ModelKit* byCliName(const QString& name) {
    for (const ModelKit* kit : all()) {
        if (kit->profile.cliName.compare(name, Qt::CaseInsensitive) == 0)
            return kit;
    }
    return nullptr;
}

const ModelKit* byExtension(const QString& extension) {
    for (const ModelKit* kit : all()) {
        if (kit->profile.fileExtension.compare(extension, Qt::CaseInsensitive) == 0)
            return kit;
    }
    return nullptr;
}

} // namespace ModelKits
