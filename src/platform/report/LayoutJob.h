#pragma once

#include "RenderedDocument.h"

#include <climits>
#include <memory>

namespace report {

// A layout run a slice at a time, so the preview of a long report shows its first page at once and lays out the
// rest while the user reads it.
class LayoutJob {
public:
    virtual ~LayoutJob() = default;

    // Lays out up to `rows` more rows; false once the document is complete.
    virtual bool step(int rows) = 0;
    virtual bool done() const = 0;
    // Pages placed for good so far; only their page-count fields change once the job is done.
    virtual int readyPages() const = 0;
    virtual const RenderedDocument& document() const = 0;

    void finish()
    {
        while (step(INT_MAX)) {
        }
    }

    // A document laid out already.
    static std::unique_ptr<LayoutJob> of(RenderedDocument doc);
};

} // namespace report
