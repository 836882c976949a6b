#include "platform/ServiceWorker.h"

#include <algorithm>
#include <chrono>

namespace spindle::platform {

namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

ServiceWorker::ServiceWorker() : thread_([this] { Loop(); }) {}

ServiceWorker::~ServiceWorker() {
    {
        std::lock_guard<std::mutex> g(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ServiceWorker::Post(std::function<void()> job, float delay) {
    {
        std::lock_guard<std::mutex> g(lock_);
        const double due = Now() + delay;
        auto at = std::upper_bound(jobs_.begin(), jobs_.end(), due, [](double d, const Job& j) { return d < j.due; });
        jobs_.insert(at, {due, std::move(job)});
    }
    wake_.notify_all();
}

void ServiceWorker::SetDeliverer(Deliverer d) {
    std::lock_guard<std::mutex> g(lock_);
    deliverer_ = std::move(d);
}

void ServiceWorker::Deliver(std::function<void()> fn) {
    Deliverer d;
    {
        std::lock_guard<std::mutex> g(lock_);
        d = deliverer_;
    }
    if (d)
        d(std::move(fn));
    else
        fn();
}

void ServiceWorker::Clear() {
    std::lock_guard<std::mutex> g(lock_);
    jobs_.clear();
}

void ServiceWorker::Loop() {
    std::unique_lock<std::mutex> l(lock_);
    while (!stop_) {
        if (jobs_.empty()) {
            wake_.wait(l);
            continue;
        }
        const double wait = jobs_.front().due - Now();
        if (wait > 0) {
            wake_.wait_for(l, std::chrono::duration<double>(wait));
            continue;
        }
        auto job = std::move(jobs_.front().fn);
        jobs_.pop_front();
        l.unlock();
        job();
        l.lock();
    }
}

}  // namespace spindle::platform
