#pragma once
// The font, colour and file choosers: dialogs in the program, answers in
// tests. Fonts and colours are QtGui's, so the interface sits here rather
// than with the QtCore services.

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

namespace quorel {

// A font comes with the colour its text is drawn in: a caption colour that
// suits the background matters as much as the font itself.
struct FontChoice {
    QFont font;
    QColor color;
};

// The font and colour choosers (dialogs in the program, answers in tests).
class Choosers {
public:
    virtual ~Choosers() = default;
    virtual std::optional<FontChoice> font(const QFont& initial, const QColor& initialColor) = 0;
    virtual std::optional<QColor> color(const QColor& initial) = 0;
    // File dialogs. `filter` is in the "名前(*.ext)|*.ext|..." form settings
    // files have always been offered with.
    virtual std::optional<QString> saveFile(const QString& folder, const QString& proposal,
                                            const QString& filter, const QString& suffix) = 0;
    // `proposal` is the name the open dialog starts with (may be empty).
    virtual std::optional<QString> openFile(const QString& folder, const QString& filter,
                                            const QString& proposal = QString()) = 0;
};

class QtChoosers final : public Choosers {
public:
    std::optional<FontChoice> font(const QFont& initial, const QColor& initialColor) override;
    std::optional<QColor> color(const QColor& initial) override;
    std::optional<QString> saveFile(const QString& folder, const QString& proposal,
                                    const QString& filter, const QString& suffix) override;
    std::optional<QString> openFile(const QString& folder, const QString& filter,
                                    const QString& proposal = QString()) override;
};

} // namespace quorel
