#pragma once

class Document;

// Builds the image and the band variables the program starts with, for the band index read
// from the settings: the band's channel table, the common settings, the banner name and the
// checksum. DataSaved ends True and ChannelCount 1.
void buildStartupImage(Document& doc, int storedBand);
