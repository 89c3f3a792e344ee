#include "engine/ds/ds_stack.h"

#include <utility>

#include "engine/ds/ds_text.h"

namespace vornak {

void CDS_Stack::Push(const RValue* value) {
    const DsStableValue stable(value, m_items.Holds(value));
    if (m_count >= m_items.Capacity()) {
        m_items.Resize(m_count + 16);
    }
    DsSlot_Store(&m_items[m_count], stable.get());
    ++m_count;
}

RValue* CDS_Stack::Pop() {
    if (m_count == 0) {
        return nullptr;
    }
    --m_count;
    return &m_items[m_count];
}

RValue* CDS_Stack::Top() const {
    return m_count > 0 ? &m_items[m_count - 1] : nullptr;
}

void CDS_Stack::Clear() {
    // Differs from the script: every slot is released, those past the item count too (there they leaked).
    m_items.Free();
    m_count = 0;
}

void CDS_Stack::CopyFrom(const CDS_Stack* source) {
    if (source == nullptr) {
        Clear();
        return;
    }
    m_items.CopyFrom(source->m_items);
    m_count = source->m_count;
}

std::unique_ptr<char[]> CDS_Stack::WriteText() const {
    return Ds_WriteCountedRecord(kDsStackHeader.current, m_items.Items(), m_count);
}

bool CDS_Stack::ReadText(const char* text, bool legacy, std::string* error) {
    return Ds_ReadCountedRecord(text, legacy, kDsStackHeader, "stack", error, m_items, m_count,
                                [this] { Clear(); });
}

void CDS_Stack::VisitObjects(DsObjectVisitor visit, void* context) const {
    Ds_VisitRange(m_items.Items(), m_count, visit, context);
}

} // namespace vornak
