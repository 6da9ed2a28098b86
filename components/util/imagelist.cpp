#include "components/util/imagelist.h"

#include <QPainter>

namespace mv::comp {

TImageList::TImageList(QObject* parent, int width, int height)
    : QObject(parent), m_width(width), m_height(height)
{
}

void TImageList::FillOnFirstUse(std::function<void(TImageList&)> fill)
{
    m_fill = std::move(fill);
}

void TImageList::filled() const
{
    if (!m_fill)
        return;
    const auto fill = std::move(m_fill);
    m_fill = nullptr;
    fill(const_cast<TImageList&>(*this));
}

int TImageList::Count() const
{
    filled();
    return int(m_images.size());
}

void TImageList::Clear()
{
    m_fill = nullptr;
    m_images.clear();
}

int TImageList::Add(const QPixmap& image)
{
    filled();
    m_images.push_back(image.size() == QSize(m_width, m_height)
                           ? image
                           : image.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return int(m_images.size()) - 1;
}

QPixmap TImageList::GetBitmap(int index) const
{
    filled();
    if (index < 0 || index >= m_images.size())
        return QPixmap();
    return m_images[index];
}

void TImageList::Draw(QPainter& canvas, int x, int y, int index) const
{
    filled();
    if (index < 0 || index >= m_images.size())
        return;
    canvas.drawPixmap(x, y, m_images[index]);
}

} // namespace mv::comp
