#pragma once
// A row of controls (filters, buttons) side by side, as a horizontal box
// lays them out, while the room is wide enough for each at its preferred
// size; in a narrower room they wrap at that size into further rows, so
// that each control stays in the window without scrolling. Spacers and
// stretch count only in the single row.
#include <QHBoxLayout>

class TFliesszeile : public QHBoxLayout {
public:
    using QHBoxLayout::QHBoxLayout;

    // the widest control alone
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;
    void setGeometry(const QRect& r) override;

private:
    // the rows' height in the room; places the controls when asked
    int fliessen(const QRect& r, bool setzen) const;
};
