// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fingerreach.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWindow>

#include <cmath>
#include <limits>

namespace platform {

namespace {

// What a finger works: buttons, lists and text fields.
bool operable(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QLineEdit *>(widget);
}

QWidget *operableAt(QWidget *widget)
{
    for (; widget; widget = widget->parentWidget())
        if (operable(widget))
            return widget;
    return nullptr;
}

int distance(const QRect &rect, const QPoint &point)
{
    const int dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const int dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return int(std::lround(std::hypot(dx, dy)));
}

// The operable control of the window nearest to the point (window coordinates), within
// reach; none where two are as near.
QWidget *nearest(const QWidget *top, const QPoint &point, int reach)
{
    QWidget *found = nullptr;
    int best = std::numeric_limits<int>::max();
    bool tie = false;
    for (QWidget *child : top->findChildren<QWidget *>()) {
        if (!operable(child) || !child->isVisibleTo(top) || !child->isEnabled())
            continue;
        const int d = distance(QRect(child->mapTo(top, QPoint(0, 0)), child->size()), point);
        if (d < best) {
            best = d;
            found = child;
            tie = false;
        } else if (d == best) {
            tie = true;
        }
    }
    return found && best <= reach && !tie ? found : nullptr;
}

// The list's own items, drawn by its own delegate, each a fingertip tall (or as tall as
// the screen leaves them, all on it) while the list was opened by a touch.
class FingerItems final : public QStyledItemDelegate
{
public:
    FingerItems(QAbstractItemDelegate *items, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_items(items)
    {
    }
    int height = 0; // none while the list is opened by the mouse or the keys

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_items->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = m_items->sizeHint(option, index);
        size.setHeight(std::max(size.height(), height));
        return size;
    }

private:
    QAbstractItemDelegate *m_items;
};

// A text a finger's item can be read in, where the window is fitted small.
constexpr int ItemTextPixels = 16;

void fitItems(QComboBox *list, bool touched)
{
    auto *items = dynamic_cast<FingerItems *>(list->itemDelegate());
    if (!items) {
        if (!touched)
            return;
        items = new FingerItems(list->itemDelegate(), list);
        list->setItemDelegate(items);
    }
    // The popup stays on the screen: its frame and a few pixels apart, the items share it.
    const int room = list->screen() ? (list->screen()->availableGeometry().height() - 8) / std::max(1, list->count())
                                    : FingerReach::ItemHeight;
    items->height = touched ? std::min(FingerReach::ItemHeight, room) : 0;
    QFont font = list->font();
    if (font.pixelSize() < ItemTextPixels && QFontInfo(font).pixelSize() < ItemTextPixels)
        font.setPixelSize(std::min(ItemTextPixels, items->height * 2 / 5));
    int widest = 0;
    for (int i = 0; i < list->count(); ++i) {
        list->setItemData(i, touched ? QVariant(font) : QVariant(), Qt::FontRole);
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(list->itemText(i)));
    }
    // As wide as its texts, which the list's own width would cut short.
    list->view()->setMinimumWidth(touched ? widest + 3 * font.pixelSize() : 0);
}

QWidget *topLevelOf(QObject *window)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

} // namespace

bool FingerReach::eventFilter(QObject *receiver, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease
         && type != QEvent::MouseButtonDblClick)
        || !receiver->isWindowType())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const bool touch = mouse->pointingDevice()
        && mouse->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    if (type == QEvent::MouseButtonPress) {
        QWidget *top = topLevelOf(receiver);
        if (!top)
            return false;
        // The list takes the height of its items from the press that opens it.
        if (auto *list = qobject_cast<QComboBox *>(operableAt(top->childAt(mouse->position().toPoint()))))
            fitItems(list, touch);
        if (touch)
            return press(top, mouse);
        m_window = nullptr;
        return false;
    }
    if (!touch || !m_window || m_window != receiver)
        return false;
    forward(receiver, mouse);
    if (type == QEvent::MouseButtonRelease)
        m_window = nullptr;
    return true;
}

bool FingerReach::press(QWidget *top, QMouseEvent *event)
{
    m_window = nullptr;
    const QPoint point = event->position().toPoint();
    if (operableAt(top->childAt(point)))
        return false;
    QWidget *target = nearest(top, point, Reach);
    if (!target)
        return false;
    const QRect rect(target->mapTo(top, QPoint(0, 0)), target->size());
    m_shift = rect.center() - point;
    m_window = top->windowHandle();
    if (auto *list = qobject_cast<QComboBox *>(target))
        fitItems(list, true);
    forward(top->windowHandle(), event);
    return true;
}

// The event again, where the touch goes.
void FingerReach::forward(QObject *receiver, QMouseEvent *event)
{
    const QPointF position = event->position() + m_shift;
    QMouseEvent moved(event->type(), position, position + (event->globalPosition() - event->position()),
                      event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    const QObject *held = m_window;
    m_window = nullptr; // not filtered again on its way
    QCoreApplication::sendEvent(receiver, &moved);
    if (event->type() != QEvent::MouseButtonRelease)
        m_window = held;
}

} // namespace platform
