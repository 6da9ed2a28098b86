#include "components/util/imagelist.h"

#include <QPainter>

namespace mv::comp {

TImageList::TImageList(QObject* parent, int width, int height)
    : QObject(parent), m_width(width), m_height(height)
{
}

int TImageList::Add(const QPixmap& image)
{
    m_images.push_back(image.size() == QSize(m_width, m_height)
                           ? image
                           : image.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return int(m_images.size()) - 1;
}

QPixmap TImageList::GetBitmap(int index) const
{
    if (index < 0 || index >= m_images.size())
        return QPixmap();
    return m_images[index];
}

void TImageList::Draw(QPainter& canvas, int x, int y, int index) const
{
    if (index < 0 || index >= m_images.size())
        return;
    canvas.drawPixmap(x, y, m_images[index]);
}

} // namespace mv::comp
