#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace orva {

// The hints of the window. Only the widgets given a hint here show one: when the pointer has
// rested on such a widget for showDelay, its hint appears, and it goes again after showTime.
// Every other widget shows no hint at all.
class Hints : public QObject {
    Q_OBJECT
public:
    static constexpr int showDelay = 500; // ms
    static constexpr int showTime = 2500; // ms

    explicit Hints(QObject* parent = nullptr);

    void add(QWidget* widget, const QString& hint);
    QString hintOf(const QWidget* widget) const { return m_hints.value(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show();
    void hide();

    QHash<const QWidget*, QString> m_hints;
    QPointer<QWidget> m_under; // the widget the pointer rests on
    QTimer m_delay;
    QTimer m_time;
};

} // namespace orva
