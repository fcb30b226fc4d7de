#pragma once

#include "image/result.h"
#include "models/band_plan.h"

#include <QByteArray>
#include <memory>

class Document;
struct ModelProfile;

// Every path that replaces the image (Open, Read, lmdtool) goes through here: the bytes go into
// the image, then every variable the image decides is derived again from it, so no variable is
// left over from the configuration that was there before.
//
// bytes: 384 or 385 bytes (a shorter array leaves the rest of the image as it was). The read
// form leaves BandRefDivider alone; the file form takes it from channel 1 (see BandPlan).
// DataSaved and the file path are the caller's: Open sets both, Read leaves DataSaved and the
// path stays empty. The band recovered is the band the data settles on (Document::bandSettled).
void loadImage(Document& doc, const QByteArray& bytes, BandRecovery form);

// The variables that copy image bytes: ChannelCount (numChannels) and FullDuplex (opFlags bit 5).
// Start-up calls it too.
void deriveImageCopies(Document& doc);

// Open, once its questions are answered: the configuration file in path replaces the image (the
// file is read whole first, so one that cannot be read leaves the document as it was), the
// variables are derived from it, and the data counts as saved in that file. Every program and
// lmdtool command that opens a configuration goes through here.
Result<> openConfiguration(Document& doc, const QString& path);

// The configuration in path as a program holds it just after opening the file, started with no
// stored settings (the model's default band).
Result<std::unique_ptr<Document>> openConfiguration(const ModelProfile& profile,
                                                    const QString& path);
