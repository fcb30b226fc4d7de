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
// Caption of the progress window before a transfer sets it: "Tranfer Progress", spelt so on
// purpose, since it is the program's own text.
QString progressDesignCaption();

Message notResponding(const ModelProfile& profile);
Message timeOut(const ModelProfile& profile);
Message timeOutError(const ModelProfile& profile);
Message errorSending(const ModelProfile& profile);
Message checksumError(const ModelProfile& profile);
Message receiveSuccessful();
Message sendSuccessful();
// The port broke during the transfer (adapter unplugged, line hung up); the detail says why.
Message connectionLost(const ModelProfile& profile, TransferDirection direction);
// The radio refused data of the other build (answer 0x07); fullDuplex is the mode written.
Message modeRefusal(const ModelProfile& profile, bool fullDuplex);
// The one question before the program ends while a transfer runs (Yes ends the transfer);
// it also says when the data is not saved.
Message closeWhileRunning(const ModelProfile& profile, bool dataSaved);
// Asked when the progress window is closed while the transfer runs (Yes ends the transfer).
Message stopWhileRunning(const ModelProfile& profile);

} // namespace TransferText
