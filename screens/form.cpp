#include "screens/form.h"

#include <algorithm>

Form form;

void loadLayout(const FormLayout& layout) {
    form.items = {};
    form.itemCount = std::min(static_cast<int>(layout.items.size()), maxFormItems);
    for (int i = 1; i <= form.itemCount; ++i) form.items[static_cast<std::size_t>(i)] = layout.items[static_cast<std::size_t>(i - 1)];
}
