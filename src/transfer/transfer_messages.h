#pragma once

#include "image/message.h"

struct ModelProfile;

enum class TransferDirection { Read, Write };

// Every text of the read and the write, so the programs and lmdtool show the same words.
// Texts name the model by the profile's radio name; titles left to the application are filled
// with the profile's application title.
namespace TransferText {

Message cablePrompt(const ModelProfile& profile, TransferDirection direction); // OK / Cancel
QString progressCaption(const ModelProfile& profile, TransferDirection direction);
QString progressDesignCaption(); // caption of the progress window before a transfer sets it

Message notResponding(const ModelProfile& profile);
Message timeOut(const ModelProfile& profile);
Message timeOutError(const ModelProfile& profile);
Message errorSending(const ModelProfile& profile);
Message checksumError(const ModelProfile& profile);
Message receiveSuccessful();
Message sendSuccessful();
Message portError(const ModelProfile& profile);
// The radio refused data of the other build (answer 0x07); fullDuplex is the mode written.
Message modeRefusal(const ModelProfile& profile, bool fullDuplex);
// Asked before the main window closes while a transfer runs (Yes ends the transfer).
Message closeWhileRunning(const ModelProfile& profile);

} // namespace TransferText
