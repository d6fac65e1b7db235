#pragma once
// A selector host for tests: records every handle it makes and what the
// model did with it.

#include "platform/error.h"
#include "document/selection/selectorhost.h"

#include <memory>
#include <vector>

namespace vlm::test {

struct FakeHandle final : SelectionHandle {
    int number = 0; // order of loading, from 1
    std::vector<int> *unloadLog = nullptr;
    QImage picture;
    Qt::CursorShape cursor = Qt::BitmapCursor; // never set
    QPoint pos{-1000, -1000};
    bool visible = false;
    bool unloaded = false;
    int32_t numberInSet = 0; // given by the set

    int width() const override { return 5; }
    int height() const override { return 5; }
    void setPicture(const QImage &p) override { picture = p; }
    void setCursorShape(Qt::CursorShape shape) override { cursor = shape; }
    void move(int left, int top) override { pos = QPoint(left, top); }
    void setVisible(bool v) override { visible = v; }
    void setNumber(int32_t n) override { numberInSet = n; }
    void unload() override
    {
        if (!unloaded && unloadLog)
            unloadLog->push_back(number);
        unloaded = true;
        visible = false;
    }
};

struct FakeSelectorHost final : SelectorHost {
    std::vector<std::shared_ptr<FakeHandle>> made;
    std::vector<int> unloadOrder; // kept by the host: a handle unloaded after the host logs nothing
    int failAt = 0;               // the load that throws, from 1; 0 never
    Color highlight = rgb(0, 0, 128);
    Color highlightText = rgb(255, 255, 255);

    std::shared_ptr<SelectionHandle> loadHandle() override
    {
        if (failAt != 0 && int(made.size()) + 1 == failAt)
            throw Error(ErrorNumber::OutOfMemory);
        auto handle = std::make_shared<FakeHandle>();
        handle->number = int(made.size()) + 1;
        handle->unloadLog = &unloadOrder;
        made.push_back(handle);
        return handle;
    }
    ~FakeSelectorHost() override
    {
        for (const auto &handle : made)
            handle->unloadLog = nullptr;
    }

    Color highlightColor() const override { return highlight; }
    Color highlightTextColor() const override { return highlightText; }

    int live() const
    {
        int n = 0;
        for (const auto &h : made)
            n += h->unloaded ? 0 : 1;
        return n;
    }
};

} // namespace vlm::test
