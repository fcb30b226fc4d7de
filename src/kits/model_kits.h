#pragma once

#include "model_kit/model_kit.h"

#include <QString>
#include <QVector>

// The list of kits: every model the programs and lmdtool know, in the order lmdtool's texts
// name them. The only place, with the programs' editors (program_kits.h), that names them all.
namespace ModelKits {

const QVector<const ModelKit*>& all();
// The kit of a model's profile.
const ModelKit& of(const ModelProfile& profile);
// A model by its lmdtool name ("lmd470") or its file extension ("L47"), in any case; null when
// no model has it.
const ModelKit* byCliName(const QString& name);
const ModelKit* byExtension(const QString& extension);

} // namespace ModelKits
