/*
 * Looks up the model profiles. forModel maps Model::Lmd470 to its profile and every other value to
 * the LMD-D470 one. The name and extension lookups compare case-insensitively, take the first
 * match in all() order and return null when nothing matches.
 */
#include "models/model_profile.h"

const ModelProfile& ModelProfile::forModel(Model model) {
    return model == Model::Lmd470 ? lmd470() : lmdd470();
}

const std::vector<const ModelProfile*>& ModelProfile::all() {
    static const std::vector<const ModelProfile*> models{&lmd470(), &lmdd470()};
    return models;
}

const ModelProfile* ModelProfile::fromCliName(const QString& name) {
    for (const ModelProfile* p : all()) {
        if (p->cliName.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    }
    return nullptr;
}

const ModelProfile* ModelProfile::fromFileExtension(const QString& extension) {
    for (const ModelProfile* p : all()) {
        if (p->fileExtension.compare(extension, Qt::CaseInsensitive) == 0)
            return p;
    }
    return nullptr;
}
