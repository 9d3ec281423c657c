#pragma once

#include "state/reports.h"

#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace tallyloom {

// The Reports tab's bar chart: one stacked bar per bucket of the report, billable hours in the
// accent colour below the other hours in grey, with an hours axis on the left, bucket labels
// below and a tooltip per bar. Drawn with QPainter from a copy of the buckets (a few hundred
// at most), never from the entries.
class ReportChart : public QWidget {
    Q_OBJECT
public:
    explicit ReportChart(QWidget* parent = nullptr);

    // Shows these bars; `empty` draws the empty state instead (a range without entries).
    void setBuckets(std::vector<ReportBucket> buckets, ReportBucketSize size, bool empty);

    const std::vector<ReportBucket>& buckets() const { return buckets_; }
    ReportBucketSize bucketSize() const { return size_; }
    bool showsEmptyState() const { return empty_; }
    // The top of the hours axis, a round number at or above the tallest bar.
    double axisMaximum() const { return axisMax_; }

    // Where bar `index` is drawn (its full column height from the axis up to its total), in
    // widget coordinates; empty bars are zero high at the axis.
    QRectF barRect(int index) const;
    // The bar under a point, if any: the whole column above a bucket counts, so short bars are
    // easy to point at.
    std::optional<int> barAt(QPointF point) const;
    // "2026-12-16: 6.50 hrs, 5.00 billable"; weeks and months name their first and last day.
    QString toolTipText(int index) const;
    // The label under a bar ("Dec 16", "Dec 14", "Dec 2026"); some are skipped when crowded.
    QString axisLabel(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF plotArea() const;
    void updateAccessibleText();

    std::vector<ReportBucket> buckets_;
    ReportBucketSize size_ = ReportBucketSize::day;
    bool empty_ = true;
    bool set_ = false; // setBuckets ran once
    double axisMax_ = 1;
    double axisStep_ = 1;
    std::optional<int> hovered_;
};

} // namespace tallyloom
