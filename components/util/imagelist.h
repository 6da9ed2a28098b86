#pragma once
// A list of images of one size, known by its component name; image cells,
// titles and menus of the own components draw from it.
#include <QObject>
#include <QPixmap>
#include <QVector>

class QPainter;

namespace mv::comp {

class TImageList : public QObject {
    Q_OBJECT
public:
    explicit TImageList(QObject* parent = nullptr, int width = 16, int height = 16);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return int(m_images.size()); }
    // scaled to the list's size; returns the index
    int Add(const QPixmap& image);
    void Clear() { m_images.clear(); }
    QPixmap GetBitmap(int index) const;
    void Draw(QPainter& canvas, int x, int y, int index) const;

private:
    int m_width, m_height;
    QVector<QPixmap> m_images;
};

} // namespace mv::comp
