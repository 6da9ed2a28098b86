#pragma once
// A list of images of one size, known by its component name; image cells,
// titles and menus of the own components draw from it.
#include <QObject>
#include <QPixmap>
#include <QVector>
#include <functional>

class QPainter;

namespace mv::comp {

class TImageList : public QObject {
    Q_OBJECT
public:
    explicit TImageList(QObject* parent = nullptr, int width = 16, int height = 16);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const;
    // scaled to the list's size; returns the index
    int Add(const QPixmap& image);
    void Clear();
    QPixmap GetBitmap(int index) const;
    void Draw(QPainter& canvas, int x, int y, int index) const;

    // Images that are costly to draw and not needed at once: `fill` adds
    // them when the list is first asked for its images (Count, GetBitmap,
    // Draw, Add); Clear before that drops it.
    void FillOnFirstUse(std::function<void(TImageList&)> fill);

private:
    void filled() const;

    int m_width, m_height;
    QVector<QPixmap> m_images;
    mutable std::function<void(TImageList&)> m_fill;
};

} // namespace mv::comp
