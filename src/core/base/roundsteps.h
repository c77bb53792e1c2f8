#pragma once

// The steps 1, 2, 5, 10, 20, 50, ...: the round numbers a reader counts
// along easily, by which the station numbers and the overview map's labels
// skip. The first step at which `enough(step)` holds; `enough` must hold by
// some step that fits an int (each caller bounds it by a count of its own).
template <class Enough> int FirstRoundStep(Enough enough) {
    for (int decade = 1;; decade *= 10)
        for (int leading : {1, 2, 5})
            if (enough(leading * decade))
                return leading * decade;
}
