#pragma once

#include <QLabel>

namespace orva {

// A one-line label for a long text such as a path. It takes the width its layout gives it; a
// text wider than that shows with its middle left out ("/home/…/Export/"), never running under
// the controls beside it, and whole in the label's tooltip. text() is always the whole text.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    // The text as it shows in the label's present width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace orva
