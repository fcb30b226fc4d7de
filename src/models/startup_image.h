#pragma once

class Document;

// Builds the image and the band variables the program starts with, for the band index read
// from the settings: the band's channel table, the common settings, the banner name and the
// checksum. DataSaved ends True, ChannelCount 1 and the file path empty.
void buildStartupImage(Document& doc, int storedBand);
