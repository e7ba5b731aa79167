#pragma once
// A polygon that clips what the slots from its own through endSlot draw
// (-1: to the end of the draw order). Its vertices may be weighted and keyed.
#include "engine/skeleton/model/VertexAttachment.h"

namespace engine {

class ClippingAttachment : public VertexAttachment {
public:
    ClippingAttachment(std::string attachmentName, Ref<VertexShape> shape)
        : VertexAttachment(AttachmentKind::Clipping, std::move(attachmentName), std::move(shape)) {}

    int endSlot = -1;
};

} // namespace engine
