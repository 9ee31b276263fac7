#pragma once
// The system clipboard.

#include "base/services.h"

namespace quorel {

class QtClipboard final : public Clipboard {
public:
    void setText(const QString& text) override;
    QString text() const override;
};

} // namespace quorel
