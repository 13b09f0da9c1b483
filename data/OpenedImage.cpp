#include "OpenedImage.h"

#include "Band.h"

bool TakeOpenedImage(MemoryImage& image, ProgramState& state, const MemoryImage::Bytes& bytes) {
    image.setBytes(bytes);
    state.DataSaved = true;
    // These variants always work with the single-channel model.
    if (IsRDX(state) || IsWestmark(state)) image.setByte(mm::ChanCount, 1);
    state.NumChannels = image.byte(mm::ChanCount);
    return DeriveBandFromImage(image, state);
}
