#pragma once

#include <QLayout>
#include <vector>

namespace orva {

// Places widgets against the edges of its area, in the order they were added: a widget on the
// left or right edge keeps its width and takes the full height of what is left; the one that
// fills takes all the rest. Widgets that are not in the layout keep their own place and size.
class EdgeLayout : public QLayout {
public:
    enum class Edge { Left, Right, Fill };

    explicit EdgeLayout(QWidget* parent = nullptr);
    ~EdgeLayout() override;

    void addWidget(QWidget* widget, Edge edge, int width = 0);

    void addItem(QLayoutItem* item) override; // fills
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override { return QSize(0, 0); }
    void setGeometry(const QRect& rect) override;

private:
    struct Placed {
        QLayoutItem* item;
        Edge edge;
        int width;
    };
    std::vector<Placed> m_items;
};

} // namespace orva
