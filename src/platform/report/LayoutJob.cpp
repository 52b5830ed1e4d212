/*
 * Wraps a document that is already laid out as a LayoutJob with no work left: step reports
 * completion at once, done is true and every page counts as ready.
 */
#include "LayoutJob.h"

namespace report {

namespace {

class DoneJob : public LayoutJob {
public:
    explicit DoneJob(RenderedDocument doc) : m_doc(std::move(doc)) {}
    bool step(int) override { return false; }
    bool done() const override { return true; }
    int readyPages() const override { return int(m_doc.pages.size()); }
    const RenderedDocument& document() const override { return m_doc; }

private:
    RenderedDocument m_doc;
};

} // namespace

std::unique_ptr<LayoutJob> LayoutJob::of(RenderedDocument doc)
{
    return std::make_unique<DoneJob>(std::move(doc));
}

} // namespace report
