#pragma once
// A thread that runs a service stand-in's jobs after a delay, in due order,
// the way a phone service answers some time after it is asked. Answers are
// handed on through the deliverer (the game's main-thread queue).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace spindle::platform {

class ServiceWorker {
public:
    using Deliverer = std::function<void(std::function<void()>)>;
    ServiceWorker();
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    // Runs `job` on the worker after `delaySeconds`.
    void Post(std::function<void()> job, float delaySeconds);
    // Where answers go; without one they run on the worker.
    void SetDeliverer(Deliverer d);
    void Deliver(std::function<void()> fn);
    // Drops pending jobs.
    void Clear();

private:
    void Loop();
    struct Job {
        double due;
        std::function<void()> fn;
    };
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    Deliverer deliverer_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace spindle::platform
